// See sys/socket.h beside this file.
#pragma once

struct sockaddr_un {
    unsigned short sun_family;
    char sun_path[108];
};
