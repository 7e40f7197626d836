# Runs the picture fuzzer briefly on a fresh copy of the seed corpus, so the committed corpus never
# changes. Inputs may be as large as 1 MiB, room for a GIF or JPEG that asks for the most work the
# decoders allow. Any single allocation above 256 MiB, more than 1 GiB in use, a leak, a sanitizer
# report or an input slower than 2 seconds fails the run: with the fuzz build's tighter limits the
# largest legitimate work takes a few milliseconds.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=1048576 -malloc_limit_mb=256
            -rss_limit_mb=1024 -timeout=2 -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/
            ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "picture_fuzzer failed (${result}); the input is in ${ARTIFACTS}")
endif()
