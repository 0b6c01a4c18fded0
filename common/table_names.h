// The names of the tables of the office database and of their record definitions that the code
// names itself, each defined once and used by its constant (the name with a k before it). Names
// that arrive in argument strings resolve through the data dictionary instead. Each table stands
// with the record definitions of it that the code names.
#pragma once

namespace kvi::tabelle {

// Each constant is an inline constexpr array, not a pointer: all sources share one object, and
// sizeof counts the terminator, so kABLAG takes 6 bytes for 5 letters. Comparing two of them with
// == compares addresses; comparing the text needs strcmp or a std::string_view. The groups are
// sorted by table name, and the plain pattern is the table first, then its record definition with
// SA appended. The notes below mark groups that depart from it.
inline constexpr char kABLAG[] = "ABLAG";
inline constexpr char kABLAGSA[] = "ABLAGSA";

inline constexpr char kACVETYP[] = "ACVETYP";
inline constexpr char kACVETYPSA[] = "ACVETYPSA";

// A group of one line: no kAGEBRVGSA stands beside it and no numbered tables follow, unlike
// GEBRVG, SGEBRVG and VGEBRVG, which each run to 5.
inline constexpr char kAGEBRVG[] = "AGEBRVG";

// The record definition drops KTO from the table name: ANDERSA, not ANDERKTOSA. Take record names
// from the constants and do not build them by appending SA, since several groups in this list
// would then yield a name that does not match.
inline constexpr char kANDERKTO[] = "ANDERKTO";
inline constexpr char kANDERSA[] = "ANDERSA";

// Here the record definition adds a bare S, as it does for BUCHSY and ZVSYM; AZSTSYMSA would match
// no constant in this header.
inline constexpr char kAZSTSYM[] = "AZSTSYM";
inline constexpr char kAZSTSYMS[] = "AZSTSYMS";

// BGNOTKG, GNOTKG, KGNOTKG and SGNOTKG each have an unnumbered table and one ending in 2, and both
// have a record definition of their own. The digit goes before SA, as in BGNOTKG2SA.
inline constexpr char kBGNOTKG[] = "BGNOTKG";
inline constexpr char kBGNOTKGSA[] = "BGNOTKGSA";

inline constexpr char kBGNOTKG2[] = "BGNOTKG2";
inline constexpr char kBGNOTKG2SA[] = "BGNOTKG2SA";

inline constexpr char kBILPOS[] = "BILPOS";
inline constexpr char kBILPOSSA[] = "BILPOSSA";

inline constexpr char kBUCHSY[] = "BUCHSY";
inline constexpr char kBUCHSYS[] = "BUCHSYS";

inline constexpr char kBUDGET[] = "BUDGET";
inline constexpr char kBUDGETSA[] = "BUDGETSA";

// The two names share just their first two letters, so nothing but the common group shows that
// BUEINSA belongs to BUPARA. Keep them together when the list is rearranged.
inline constexpr char kBUPARA[] = "BUPARA";
inline constexpr char kBUEINSA[] = "BUEINSA";

inline constexpr char kBUSYNR[] = "BUSYNR";
inline constexpr char kBUSYNRSA[] = "BUSYNRSA";

inline constexpr char kBWA[] = "BWA";
inline constexpr char kBWASA[] = "BWASA";

inline constexpr char kBWAGLPO[] = "BWAGLPO";
inline constexpr char kBWAGLPOSA[] = "BWAGLPOSA";

inline constexpr char kBWASCHAB[] = "BWASCHAB";
inline constexpr char kBWASCHABSA[] = "BWASCHABSA";

inline constexpr char kCATBIND[] = "CATBIND";
inline constexpr char kCATBINDSA[] = "CATBINDSA";

inline constexpr char kCATEGORY[] = "CATEGORY";
inline constexpr char kCATEGORYSA[] = "CATEGORYSA";

// CLEAR is also the start of CLEARART and CLEARTXT, so a table has to be matched by its whole
// name; a prefix test for CLEAR would take in all three.
inline constexpr char kCLEAR[] = "CLEAR";
inline constexpr char kCLEARSA[] = "CLEARSA";

inline constexpr char kCLEARART[] = "CLEARART";
inline constexpr char kCLEARARTSA[] = "CLEARARTSA";

inline constexpr char kCLEARTXT[] = "CLEARTXT";
inline constexpr char kCLEARTXTSA[] = "CLEARTXTSA";

inline constexpr char kCMCATOAD[] = "CMCATOAD";
inline constexpr char kCMCATOADSA[] = "CMCATOADSA";

inline constexpr char kCMTOGDV[] = "CMTOGDV";
inline constexpr char kCMTOGDVSA[] = "CMTOGDVSA";

inline constexpr char kCRWFASI[] = "CRWFASI";
inline constexpr char kCRWFASISA[] = "CRWFASISA";

inline constexpr char kCRWFOSA[] = "CRWFOSA";
inline constexpr char kCRWFOSASA[] = "CRWFOSASA";

inline constexpr char kCRWMA3SO[] = "CRWMA3SO";

inline constexpr char kDATEVKOR[] = "DATEVKOR";
inline constexpr char kDATEVKORSA[] = "DATEVKORSA";

inline constexpr char kDATEVUEB[] = "DATEVUEB";
inline constexpr char kDATEVUEBSA[] = "DATEVUEBSA";

inline constexpr char kDCZVA[] = "DCZVA";
inline constexpr char kDCZVASA[] = "DCZVASA";

inline constexpr char kDEBITOR[] = "DEBITOR";
inline constexpr char kDEBITORSA[] = "DEBITORSA";

inline constexpr char kDOCDB[] = "DOCDB";
inline constexpr char kDOCDBSA[] = "DOCDBSA";

inline constexpr char kDOCHEAD[] = "DOCHEAD";
inline constexpr char kDOCHEADSA[] = "DOCHEADSA";

inline constexpr char kEMBODY[] = "EMBODY";

// One table with four record definitions, none of them FAMILYSA, so the table name alone does not
// settle which one is meant. The two FAMTEXSA names differ just in their ending, _S or _E.
inline constexpr char kFAMILY[] = "FAMILY";
inline constexpr char kFAMKONSTSA[] = "FAMKONSTSA";
inline constexpr char kFAMBEZSA[] = "FAMBEZSA";
inline constexpr char kFAMTEXSA_S[] = "FAMTEXSA_S";
inline constexpr char kFAMTEXSA_E[] = "FAMTEXSA_E";

// The unnumbered name opens a series that goes on with 2 to 5; there is no GEBRVG1. Code that
// appends a digit to the stem therefore needs a separate case for the first table: 3 gives
// GEBRVG3, but 1 would give a name that no constant here holds. The SGEBRVG and VGEBRVG series are
// numbered in the same way, and all three end at 5, the digit in kRvgVersionLetzte.
inline constexpr char kGEBRVG[] = "GEBRVG";
inline constexpr char kGEBRVGSA[] = "GEBRVGSA";

inline constexpr char kGEBRVG2[] = "GEBRVG2";
inline constexpr char kGEBRVG2SA[] = "GEBRVG2SA";

inline constexpr char kGEBRVG3[] = "GEBRVG3";
inline constexpr char kGEBRVG3SA[] = "GEBRVG3SA";

inline constexpr char kGEBRVG4[] = "GEBRVG4";
inline constexpr char kGEBRVG4SA[] = "GEBRVG4SA";

inline constexpr char kGEBRVG5[] = "GEBRVG5";
inline constexpr char kGEBRVG5SA[] = "GEBRVG5SA";

// Five record definitions told apart by a suffix letter, with no GEBUESA among them. HOKUERZ
// follows the same scheme with _H, _N and _S, and NGEBUE with _N and _K, so a suffix that one
// table has need not exist for another.
inline constexpr char kGEBUE[] = "GEBUE";
inline constexpr char kGEBUE_N[] = "GEBUE_N";
inline constexpr char kGEBUE_S[] = "GEBUE_S";
inline constexpr char kGEBUE_V[] = "GEBUE_V";
inline constexpr char kGEBUE_W[] = "GEBUE_W";
inline constexpr char kGEBUE_X[] = "GEBUE_X";

inline constexpr char kGERICHTE[] = "GERICHTE";
inline constexpr char kGERSA[] = "GERSA";

inline constexpr char kGMKZ[] = "GMKZ";
inline constexpr char kGMKZSA[] = "GMKZSA";

inline constexpr char kGNOTKG[] = "GNOTKG";
inline constexpr char kGNOTKGSA[] = "GNOTKGSA";

inline constexpr char kGNOTKG2[] = "GNOTKG2";
inline constexpr char kGNOTKG2SA[] = "GNOTKG2SA";

inline constexpr char kGRUNDB[] = "GRUNDB";

// GRUZIFSA has one F where the table has two, an easy slip in a typed literal. A misspelt constant
// does not compile, while a misspelt string does, which is why code should use the constants.
inline constexpr char kGRUZIFF[] = "GRUZIFF";
inline constexpr char kGRUZIFSA[] = "GRUZIFSA";

inline constexpr char kGUVPOS[] = "GUVPOS";
inline constexpr char kGUVPOSSA[] = "GUVPOSSA";

inline constexpr char kHISTORY[] = "HISTORY";
inline constexpr char kHISTORYSA[] = "HISTORYSA";

inline constexpr char kHMEASURE[] = "HMEASURE";
inline constexpr char kHMEASURESA[] = "HMEASURESA";

inline constexpr char kHOKUERZ[] = "HOKUERZ";
inline constexpr char kHOKUERZ_H[] = "HOKUERZ_H";
inline constexpr char kHOKUERZ_N[] = "HOKUERZ_N";
inline constexpr char kHOKUERZ_S[] = "HOKUERZ_S";

inline constexpr char kHONO[] = "HONO";
inline constexpr char kHONO_E[] = "HONO_E";

inline constexpr char kHONOZUGS[] = "HONOZUGS";
inline constexpr char kHONOZUGSSA[] = "HONOZUGSSA";

// The table ends in two S and its record definition keeps one: INDMASA. MASSERG likewise loses an
// S in MASERGSA, but UNFMASS keeps both before SA, which gives the three S of UNFMASSSA.
inline constexpr char kINDMASS[] = "INDMASS";
inline constexpr char kINDMASA[] = "INDMASA";

inline constexpr char kKGNOTKG[] = "KGNOTKG";
inline constexpr char kKGNOTKGSA[] = "KGNOTKGSA";

inline constexpr char kKGNOTKG2[] = "KGNOTKG2";
inline constexpr char kKGNOTKG2SA[] = "KGNOTKG2SA";

inline constexpr char kKONO[] = "KONO";

inline constexpr char kKOPARA2[] = "KOPARA2";
inline constexpr char kKOPARA2SA[] = "KOPARA2SA";

// KOPARASA belongs to KOREPARA and not to KOPARA2, although its spelling is closer to the latter;
// that table has KOPARA2SA. Swapping the two still compiles wherever a const char* is taken.
inline constexpr char kKOREPARA[] = "KOREPARA";
inline constexpr char kKOPARASA[] = "KOPARASA";

inline constexpr char kKORE_PKH[] = "KORE_PKH";

inline constexpr char kKORE_ST[] = "KORE_ST";

inline constexpr char kKOSCHA[] = "KOSCHA";
inline constexpr char kKOSCHASA[] = "KOSCHASA";

inline constexpr char kKOSSTELL[] = "KOSSTELL";
inline constexpr char kKOSSTELLSA[] = "KOSSTELLSA";

inline constexpr char kKOSTART[] = "KOSTART";
inline constexpr char kKOSTARTSA[] = "KOSTARTSA";

inline constexpr char kKOSTTRA[] = "KOSTTRA";
inline constexpr char kKOSTTRASA[] = "KOSTTRASA";

inline constexpr char kKREDITOR[] = "KREDITOR";
inline constexpr char kKREDITORSA[] = "KREDITORSA";

inline constexpr char kMAHN[] = "MAHN";
inline constexpr char kMAHNSA[] = "MAHNSA";

// Ends in SA but stands in a group of its own between MAHN and MAHNZUR, so the ending is no test
// for a record definition. Nor does a record definition need it: HONO_E and MAND3INC do without.
inline constexpr char kMAHNGESA[] = "MAHNGESA";

inline constexpr char kMAHNZUR[] = "MAHNZUR";
inline constexpr char kMAHNZURSA[] = "MAHNZURSA";

inline constexpr char kMAND2[] = "MAND2";
inline constexpr char kMAND2SA[] = "MAND2SA";

inline constexpr char kMAND2ZU[] = "MAND2ZU";
inline constexpr char kMAND2EI[] = "MAND2EI";

inline constexpr char kMAND3[] = "MAND3";
inline constexpr char kMAND3SA[] = "MAND3SA";
inline constexpr char kMAND3INC[] = "MAND3INC";

inline constexpr char kMAND3SON[] = "MAND3SON";

// Here the record definition adds an S at the end, MAND3ZUS. In the two numbered groups below, the
// S replaces the U instead: MAND3ZU1 goes with MAND3ZS1 and MAND3ZU2 with MAND3ZS2.
inline constexpr char kMAND3ZU[] = "MAND3ZU";
inline constexpr char kMAND3ZUS[] = "MAND3ZUS";

inline constexpr char kMAND3ZU1[] = "MAND3ZU1";
inline constexpr char kMAND3ZS1[] = "MAND3ZS1";

inline constexpr char kMAND3ZU2[] = "MAND3ZU2";
inline constexpr char kMAND3ZS2[] = "MAND3ZS2";

inline constexpr char kMAND4[] = "MAND4";
inline constexpr char kMAND4SA[] = "MAND4SA";

inline constexpr char kMANDN[] = "MANDN";
inline constexpr char kMANDNSA[] = "MANDNSA";

inline constexpr char kMASSERG[] = "MASSERG";
inline constexpr char kMASERGSA[] = "MASERGSA";

inline constexpr char kMBBEWEG[] = "MBBEWEG";

inline constexpr char kMELDMARK[] = "MELDMARK";
inline constexpr char kMELDMARKSA[] = "MELDMARKSA";

// The record definition cuts the table name to MVBSA before it adds SA, so MVBSALDOSA would match
// nothing here.
inline constexpr char kMVBSALDO[] = "MVBSALDO";
inline constexpr char kMVBSASA[] = "MVBSASA";

inline constexpr char kNGEBUE[] = "NGEBUE";
inline constexpr char kNGEBUE_N[] = "NGEBUE_N";
inline constexpr char kNGEBUE_K[] = "NGEBUE_K";

// The three names have no common stem; their place in one group is the only sign that UREINST and
// URGEGST are record definitions of NKONST. Sorting single lines instead of whole groups would
// lose that link.
inline constexpr char kNKONST[] = "NKONST";
inline constexpr char kUREINST[] = "UREINST";
inline constexpr char kURGEGST[] = "URGEGST";

inline constexpr char kNOJAHRLI[] = "NOJAHRLI";
inline constexpr char kNOJAHRLISA[] = "NOJAHRLISA";

inline constexpr char kNVKONST[] = "NVKONST";
inline constexpr char kNVKVERKZ[] = "NVKVERKZ";
inline constexpr char kNVKVERBG[] = "NVKVERBG";

inline constexpr char kOFFICE[] = "OFFICE";
inline constexpr char kOFFICESA[] = "OFFICESA";

inline constexpr char kPACDETYP[] = "PACDETYP";
inline constexpr char kPACDETYPSA[] = "PACDETYPSA";

inline constexpr char kPACDTCLA[] = "PACDTCLA";
inline constexpr char kPACDTCLASA[] = "PACDTCLASA";

inline constexpr char kPACFAB[] = "PACFAB";
inline constexpr char kPACFABSA[] = "PACFABSA";

inline constexpr char kPACFUTYP[] = "PACFUTYP";
inline constexpr char kPACFUTYPSA[] = "PACFUTYPSA";

inline constexpr char kPACGROUP[] = "PACGROUP";
inline constexpr char kPACGROUPSA[] = "PACGROUPSA";

inline constexpr char kPACKBACO[] = "PACKBACO";
inline constexpr char kPACKBACOSA[] = "PACKBACOSA";

inline constexpr char kPAMADRBY[] = "PAMADRBY";
inline constexpr char kPAMADRBYSA[] = "PAMADRBYSA";

// The table name stops before the N that its record definition carries: appending SA would give
// PAMNATIOSA, not PAMNATIONSA.
inline constexpr char kPAMNATIO[] = "PAMNATIO";
inline constexpr char kPAMNATIONSA[] = "PAMNATIONSA";

// This table and the next differ in their last letter alone, H against I, and so do their
// constants; a mix-up still compiles.
inline constexpr char kPCMADDIH[] = "PCMADDIH";
inline constexpr char kPCMADDIHSA[] = "PCMADDIHSA";

inline constexpr char kPCMADDII[] = "PCMADDII";
inline constexpr char kPCMADDIISA[] = "PCMADDIISA";

inline constexpr char kPGEBUE[] = "PGEBUE";
inline constexpr char kPGEINZEL[] = "PGEINZEL";

inline constexpr char kPKELE[] = "PKELE";
inline constexpr char kPKEINZEL[] = "PKEINZEL";

inline constexpr char kPTODO[] = "PTODO";
inline constexpr char kPTODOSA[] = "PTODOSA";

inline constexpr char kRECHMB[] = "RECHMB";

inline constexpr char kRECHNGNR[] = "RECHNGNR";

inline constexpr char kRECHRK[] = "RECHRK";
inline constexpr char kRECHRKSA[] = "RECHRKSA";

inline constexpr char kRECHZUR[] = "RECHZUR";
inline constexpr char kRECHZURSA[] = "RECHZURSA";

// One table with four record definitions, none of which begins with REFRAE. RAE is also contained
// in REFRAE and WRAEKOMB, so a substring search for it would find those as well.
inline constexpr char kREFRAE[] = "REFRAE";
inline constexpr char kRERA[] = "RERA";
inline constexpr char kRAE[] = "RAE";
inline constexpr char kREFERAT[] = "REFERAT";
inline constexpr char kWRAEKOMB[] = "WRAEKOMB";

inline constexpr char kREISEKO[] = "REISEKO";
inline constexpr char kREISEKOSA[] = "REISEKOSA";

inline constexpr char kRENO[] = "RENO";
inline constexpr char kRENO_N[] = "RENO_N";

inline constexpr char kRMAND3[] = "RMAND3";

inline constexpr char kRNRLINK[] = "RNRLINK";
inline constexpr char kRNRLINKSA[] = "RNRLINKSA";

inline constexpr char kRVGPOS[] = "RVGPOS";
inline constexpr char kRVGPOSSA[] = "RVGPOSSA";

inline constexpr char kRVGTOGDV[] = "RVGTOGDV";
inline constexpr char kRVGTOGDVSA[] = "RVGTOGDVSA";

// A record name in this series is made of prefix, stem, digit and SA: S, GEBRVG, 3 and SA give
// SGEBRVG3SA. The first table leaves the digit out, and the VGEBRVG series has V in place of S.
inline constexpr char kSGEBRVG[] = "SGEBRVG";
inline constexpr char kSGEBRVGSA[] = "SGEBRVGSA";

inline constexpr char kSGEBRVG2[] = "SGEBRVG2";
inline constexpr char kSGEBRVG2SA[] = "SGEBRVG2SA";

inline constexpr char kSGEBRVG3[] = "SGEBRVG3";
inline constexpr char kSGEBRVG3SA[] = "SGEBRVG3SA";

inline constexpr char kSGEBRVG4[] = "SGEBRVG4";
inline constexpr char kSGEBRVG4SA[] = "SGEBRVG4SA";

inline constexpr char kSGEBRVG5[] = "SGEBRVG5";
inline constexpr char kSGEBRVG5SA[] = "SGEBRVG5SA";

inline constexpr char kSGNOTKG[] = "SGNOTKG";
inline constexpr char kSGNOTKGSA[] = "SGNOTKGSA";

inline constexpr char kSGNOTKG2[] = "SGNOTKG2";
inline constexpr char kSGNOTKG2SA[] = "SGNOTKG2SA";

inline constexpr char kSTAMM[] = "STAMM";
inline constexpr char kSTAMMSA[] = "STAMMSA";

// Two record definitions for one table. STBGEB_S_SA puts its letter before SA, while FAMTEXSA_S
// and ZHONZUSA_A put it after, so the place of the letter cannot be assumed.
inline constexpr char kSTBGEB[] = "STBGEB";
inline constexpr char kSTBGEBSA[] = "STBGEBSA";
inline constexpr char kSTBGEB_S_SA[] = "STBGEB_S_SA";

inline constexpr char kSTPFL[] = "STPFL";
inline constexpr char kSTPFLSA[] = "STPFLSA";

inline constexpr char kSTPFLEK[] = "STPFLEK";
inline constexpr char kSTPFLEKSA[] = "STPFLEKSA";

inline constexpr char kSTUND[] = "STUND";
inline constexpr char kSTUNDSA[] = "STUNDSA";

inline constexpr char kTBBILSP2[] = "TBBILSP2";
inline constexpr char kTBBILSP2SA[] = "TBBILSP2SA";

inline constexpr char kTBSHEET[] = "TBSHEET";
inline constexpr char kTBSHEETSA[] = "TBSHEETSA";

inline constexpr char kTBSTASHE[] = "TBSTASHE";
inline constexpr char kTBSTASHESA[] = "TBSTASHESA";

inline constexpr char kTBTBILL[] = "TBTBILL";
inline constexpr char kTBTBILLSA[] = "TBTBILLSA";

inline constexpr char kTBTBILSP[] = "TBTBILSP";
inline constexpr char kTBTBILSPSA[] = "TBTBILSPSA";

inline constexpr char kTODO[] = "TODO";
inline constexpr char kTODOSA[] = "TODOSA";

inline constexpr char kTODOJOUR[] = "TODOJOUR";
inline constexpr char kTODOJOURSA[] = "TODOJOURSA";

inline constexpr char kUEBERGABE[] = "UEBERGABE";
inline constexpr char kUEBERGABESA[] = "UEBERGABESA";

inline constexpr char kUEBKTO[] = "UEBKTO";
inline constexpr char kUEBKTOSA[] = "UEBKTOSA";

// WINEINSA ends in SA and SORTKRI does not, yet both are record definitions of UKONST; as with
// NKONST, only the group shows it.
inline constexpr char kUKONST[] = "UKONST";
inline constexpr char kWINEINSA[] = "WINEINSA";
inline constexpr char kSORTKRI[] = "SORTKRI";

inline constexpr char kUNFALLS1[] = "UNFALLS1";
inline constexpr char kUNFALLS1SA[] = "UNFALLS1SA";

inline constexpr char kUNFMASS[] = "UNFMASS";
inline constexpr char kUNFMASSSA[] = "UNFMASSSA";

inline constexpr char kUPKWKLA[] = "UPKWKLA";
inline constexpr char kUPKWKLASA[] = "UPKWKLASA";

inline constexpr char kUPKWTYP[] = "UPKWTYP";
inline constexpr char kUPKWTYPSA[] = "UPKWTYPSA";

inline constexpr char kUPSCHAD[] = "UPSCHAD";
inline constexpr char kUPSCHADSA[] = "UPSCHADSA";

inline constexpr char kURAZUR[] = "URAZUR";
inline constexpr char kURAZURSA[] = "URAZURSA";

inline constexpr char kURKUND[] = "URKUND";
inline constexpr char kURKUNDSA[] = "URKUNDSA";

inline constexpr char kVBOGEN[] = "VBOGEN";
inline constexpr char kVBOGENSA[] = "VBOGENSA";

inline constexpr char kVEMASSN[] = "VEMASSN";
inline constexpr char kVEMASSNSA[] = "VEMASSNSA";

inline constexpr char kVGEBRVG[] = "VGEBRVG";
inline constexpr char kVGEBRVGSA[] = "VGEBRVGSA";

inline constexpr char kVGEBRVG2[] = "VGEBRVG2";
inline constexpr char kVGEBRVG2SA[] = "VGEBRVG2SA";

inline constexpr char kVGEBRVG3[] = "VGEBRVG3";
inline constexpr char kVGEBRVG3SA[] = "VGEBRVG3SA";

inline constexpr char kVGEBRVG4[] = "VGEBRVG4";
inline constexpr char kVGEBRVG4SA[] = "VGEBRVG4SA";

inline constexpr char kVGEBRVG5[] = "VGEBRVG5";
inline constexpr char kVGEBRVG5SA[] = "VGEBRVG5SA";

inline constexpr char kVIVERO[] = "VIVERO";
inline constexpr char kVIVEROSA[] = "VIVEROSA";

inline constexpr char kZHON[] = "ZHON";
inline constexpr char kZHONSA[] = "ZHONSA";

inline constexpr char kZHONZU[] = "ZHONZU";
inline constexpr char kZHONZUSA_A[] = "ZHONZUSA_A";

// None of the three names below repeats ZVKONST, though they are its record definitions. The group
// is sorted under its table, so look for DISKONT or ANSPRUCH here and not under D or A.
inline constexpr char kZVKONST[] = "ZVKONST";
inline constexpr char kDISKONT[] = "DISKONT";
inline constexpr char kZUSKANZ[] = "ZUSKANZ";
inline constexpr char kANSPRUCH[] = "ANSPRUCH";

inline constexpr char kZVSYM[] = "ZVSYM";
inline constexpr char kZVSYMS[] = "ZVSYMS";

}  // namespace kvi::tabelle
