#pragma once
// Models that use a feature this version cannot analyse yet are turned away
// right after the first pass, before any model object is built, with one
// "ERROR: <feature> not implemented." message.
void RefuseMissingFeatures();
