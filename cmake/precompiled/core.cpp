// The owner of the precompiled header of the deliverables' static cores (see CMakeLists.txt);
// it holds no code of its own.
