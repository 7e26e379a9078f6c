// The playtest driver library.
