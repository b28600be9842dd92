/*
 * Lists the box's direct SoundButton children afresh on each call, so count() and button() both
 * search the children every time; numbers run from 1.
 */
#include "sound/SoundGroup.h"

#include "sound/SoundButton.h"

namespace blotix {

SoundGroup::SoundGroup(QWidget* parent) : QGroupBox(parent) {}

QList<SoundButton*> SoundGroup::buttons() const
{
    return findChildren<SoundButton*>(Qt::FindDirectChildrenOnly);
}

int SoundGroup::count() const
{
    return int(buttons().size());
}

SoundButton* SoundGroup::button(int n) const
{
    const QList<SoundButton*> all = buttons();
    Q_ASSERT(n >= 1 && n <= all.size());
    return all[n - 1];
}

}  // namespace blotix
