// The reset of each family of the core, called by platform_reset.
#pragma once

void reset_windows();
void reset_queue();
void reset_timers();
void reset_input();
void reset_paint();
void reset_screen();
void reset_files();
void reset_registry();
void reset_instance();
