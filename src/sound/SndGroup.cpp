/*
 * Lists a TSoundGroup's direct TSoundButton children afresh on each call and numbers them from 1;
 * button(n) asserts that n lies in range.
 */
#include "sound/SndGroup.h"

#include "sound/Soundcmp.h"

namespace blotix {

TSoundGroup::TSoundGroup(QWidget* parent) : QGroupBox(parent) {}

QList<TSoundButton*> TSoundGroup::buttons() const
{
    return findChildren<TSoundButton*>(Qt::FindDirectChildrenOnly);
}

int TSoundGroup::count() const
{
    return int(buttons().size());
}

TSoundButton* TSoundGroup::button(int n) const
{
    const QList<TSoundButton*> all = buttons();
    Q_ASSERT(n >= 1 && n <= all.size());
    return all[n - 1];
}

}  // namespace blotix
