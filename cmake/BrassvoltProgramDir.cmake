# The build lays out a complete program directory: the programs plus the game's fixed
# sub-folders. Demo content is copied in by assets/.
foreach(sub levels textures temp ErrorLog)
  file(MAKE_DIRECTORY "${BRASSVOLT_PROGRAM_DIR}/${sub}")
endforeach()
