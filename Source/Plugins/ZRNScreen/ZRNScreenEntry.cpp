/*
 * Treats an entry as valid only while its screen object is live, and builds the class test on
 * that.
 */
#include "ZRNScreenEntry.h"

#include "ZRNScreenWidget.h"

bool FZRNScreenEntry::IsValid() const
{
	return ::IsValid(Screen);
}

bool FZRNScreenEntry::IsA(const UClass* Class) const
{
	return Class != nullptr && IsValid() && Screen->IsA(Class);
}
