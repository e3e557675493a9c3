// The unit that compiles the precompiled header shared by every test program
// (see vantrel_shared_test_pch in cmake/Subsystems.cmake); it holds no code.
