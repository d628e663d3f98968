/*
 * Stores the new item before the hook runs, so GetListItem already answers with it there.
 */
#include "Blueprint/IUserObjectListEntry.h"

void IUserObjectListEntry::SetListItemObject(UObject* InObject)
{
	ListItem = InObject;
	NativeOnListItemObjectSet(InObject);
}
