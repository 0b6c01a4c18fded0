// dunningdir32, the dunning-court directory of the court look-up: the system loads and releases
// it together with dunningcourts32, which relies on it, and calls none of its functions.
#pragma once
