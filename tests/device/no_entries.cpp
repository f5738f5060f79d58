// A module that loads but offers none of the entries the app looks for.
extern "C" __attribute__((visibility("default"))) int course_test_module_without_entries()
{
    return 0;
}
