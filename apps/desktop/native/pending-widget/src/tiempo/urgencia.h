#pragma once

// How pressing a time text is; the views give each its own colour.
enum class Urgencia {
    vencido,    // a deadline that has passed
    inminente,  // a meeting about to start or under way
    normal,
};
