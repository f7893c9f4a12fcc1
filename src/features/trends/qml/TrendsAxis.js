.pragma library

// The labels of a chart's week axis (a CategoryAxis from -0.5 to count - 0.5, one slot per
// week): one label every `step` weeks, counted back from the current week so that it always
// has one.
function fillWeekAxis(axis, labels, step) {
    // The labels list is read afresh after each removal: take the first until none is left.
    while (axis.count > 0)
        axis.remove(axis.categoriesLabels[0])
    for (let i = 0; i < labels.length; ++i) {
        if ((labels.length - 1 - i) % step === 0)
            axis.append(labels[i], i)
    }
}
