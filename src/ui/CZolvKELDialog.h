#pragma once

class CZolvKELDialog {
 public:
  // Acquires every suite that the host has, the first time that it is called.
  static void AcquireKELSuites();
  // Acquires those that are not held, whenever it is called.
  static void AcquireKELSuitesHelper();
  static inline bool gKELSuitesAcquired = false;
};
