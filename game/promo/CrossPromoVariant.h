#pragma once

// What tells the four promotion slot classes apart: their cache files, their
// log prefix and their class-wide "updates checked this run" flag.
struct CrossPromoVariant {
  const char* className;       // the registered type, for the click binding
  const char* descriptorFile;  // the cached list, in the data folder
  const char* iconPrefix;      // icon i is iconPrefix + i + ".png"
  const char* logPrefix;
  bool* updatesChecked;
};
