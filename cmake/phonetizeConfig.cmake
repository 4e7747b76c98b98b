include("${CMAKE_CURRENT_LIST_DIR}/phonetizeTargets.cmake")
