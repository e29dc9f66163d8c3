#pragma once

// Builds the start scene: the splash, the loading screen and the persistent objects.
void BuildStartScene();
