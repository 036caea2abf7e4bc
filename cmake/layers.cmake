# The layer order of src/: a file may include headers of its own folder and of folders of a lower
# layer, never of its own layer or above. The record and file modules (horsedb, course) know
# nothing of the program state; app holds the state; the handlers sit above it; the front ends on
# top. The scorecard's files and figures are records and computations over them too, beside
# horsedb; the backtest drives the whole program as the demo does.
# The build makes each folder a static library that links the libraries of the lower layers only
# and sees only their headers (CMakeLists.txt), so a wrong-way include fails to compile;
# check_layers.cmake checks the same order over the #includes as a second guard.
#
# folder      layer
set(turvane_layer_table
    base        0
    screen      1
    horsedb     2
    scorecard   2
    opinion     3
    course      3
    app         4
    maint       5
    notebook    5
    race        6
    import      6
    vrace       7
    shell       8
    demo        9
    backtest    9
    cli         10
    gui         10)

# turvane_layer_folders: the folders, lowest first; turvane_layer_of_<folder>: a folder's layer.
set(turvane_layer_folders)
list(LENGTH turvane_layer_table length)
math(EXPR last "${length} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET turvane_layer_table ${i} folder)
  list(GET turvane_layer_table ${j} layer)
  list(APPEND turvane_layer_folders ${folder})
  set(turvane_layer_of_${folder} ${layer})
endforeach()
