#pragma once

// The process-wide HTTP client set-up: every network client created
// afterwards starts from the system's trust with certificate verification
// on. Development builds also trust the CA file named by
// BREVALO_EXTRA_CA_FILE (the local operations server's), added to each
// request; release builds ignore it.

class MyHttpOverrides {
public:
    static void install();
};
