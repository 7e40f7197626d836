# Runs the skin parser fuzzer for about 20 seconds on a fresh copy of the seed corpus.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(
    COMMAND ${FUZZER} -max_total_time=20 -max_len=4096 -malloc_limit_mb=512 -rss_limit_mb=1024
            -timeout=5 -print_final_stats=1 ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "skin_parser_fuzzer failed (${result})")
endif()
