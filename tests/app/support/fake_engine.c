/* An engine library that lacks almost every export: the application must refuse it. */
__attribute__((visibility("default"))) int workspace_initialize(void) { return 1; }
__attribute__((visibility("default"))) int workspace_uninitialize(void) { return 1; }
