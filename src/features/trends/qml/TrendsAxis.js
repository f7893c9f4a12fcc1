.pragma library

// The labels of a chart's week axis (a CategoryAxis from -0.5 to count - 0.5, one slot per
// week): one label every `step` weeks, counted back from the current week so that it always
// has one.
function fillWeekAxis(axis, labels, step) {
    for (const old of axis.categoriesLabels)
        axis.remove(old)
    for (let i = 0; i < labels.length; ++i) {
        if ((labels.length - 1 - i) % step === 0)
            axis.append(labels[i], i)
    }
}
