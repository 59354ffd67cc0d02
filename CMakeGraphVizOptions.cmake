# `cmake --graphviz=deps.dot` draws the libraries and programs; the compiler-warning flags every
# target takes are not a dependency.
set(GRAPHVIZ_IGNORE_TARGETS brassvolt_warnings)
