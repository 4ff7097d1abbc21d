# halvora_add_test(<name> SOURCES <files...> [LIBS <targets...>] [TIMEOUT <seconds>])
# One QtTest executable, registered with CTest, run headless against its own copy of the database.
function(halvora_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    # The limit only has to catch a test that hangs: on a machine busy with other work a test may take
    # several times as long as it does alone, and still pass.
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 1800)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE halvora_testsupport ${T_LIBS})
    add_dependencies(${name} halvora_database)
    add_test(NAME ${name} COMMAND ${name})
    # QtTest's own watchdog ends a test function after five minutes; on a busy machine that comes
    # before CTest's limit, so it is given the same limit.
    math(EXPR function_timeout_ms "${T_TIMEOUT} * 1000")
    # The address sanitizer's runtime (up to GCC 13) takes some thread-local blocks of libraries loaded at
    # run time for blocks of an old C library's layout and reads an address and a length from before them;
    # the leak check at exit then scans that made-up range and dies ("Tracer caught signal 11") after a
    # run whose checks all passed, now and then. Those blocks are left out of the scan.
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${function_timeout_ms};ASAN_OPTIONS=intercept_tls_get_addr=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
