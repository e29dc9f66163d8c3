# The one table of what may include what: the layers of the tree and the rooms inside game/.
# CMakeLists.txt gives each target the include folders of its layer's list; tools/CheckLayers.cmake
# holds every #include of the tree against both lists. Each list names what a file there may
# include; its own layer or room always.

# Layers, lowest first.
set(curbside_layers engine frontend sdk game app)
set(curbside_layer_engine engine)
set(curbside_layer_frontend engine frontend)
set(curbside_layer_sdk engine sdk)
set(curbside_layer_game engine sdk game)
set(curbside_layer_app engine sdk game frontend app)
# app/BackEnds.cpp, the back ends that the program, the tests and the benchmarks share: no front end.
set(curbside_layer_backends engine sdk game app)

# Rooms of game/, lowest first. The session raises events that the interfaces listen to; the car,
# the bay and the bot report to the session and never reach it; the scene builders wire them up.
set(curbside_rooms settings art content analytics audio common vehicle bay ads session bot aids
                   scenery replay gameplay_ui flow crosspromo services menus scenes)
set(curbside_room_settings content)
set(curbside_room_art)
set(curbside_room_content art)
set(curbside_room_analytics)
set(curbside_room_audio art settings)
set(curbside_room_common audio)
set(curbside_room_vehicle art common settings)
set(curbside_room_bay common)
set(curbside_room_ads analytics common content)
set(curbside_room_session ads analytics bay common settings vehicle)
set(curbside_room_bot session vehicle)
set(curbside_room_aids common session settings vehicle)
set(curbside_room_scenery art content vehicle)
set(curbside_room_replay bot common content gameplay_ui session vehicle)
set(curbside_room_gameplay_ui ads analytics common session settings vehicle)
set(curbside_room_flow ads common settings)
set(curbside_room_crosspromo ads common content)
set(curbside_room_services content settings)
set(curbside_room_menus ads analytics audio common content replay settings)
set(curbside_room_scenes ${curbside_rooms})
