#ifndef PELANTO_IKON_APLIKASI_H
#define PELANTO_IKON_APLIKASI_H
// The application icon's resource id: the executable's resources define the icon under it, the
// main window and the failure dialog load it by it. A macro, since the resource compiler reads
// this file too.
#define PELANTO_ID_IKON_APLIKASI 32512
#endif
