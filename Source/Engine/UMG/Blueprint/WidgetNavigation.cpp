/*
 * Looks up and resolves a widget's focus rules. Both loops list the same six fields that the
 * switch maps, so a new direction has to be added in all three places.
 */
#include "Blueprint/WidgetNavigation.h"

#include "Components/Widget.h"

FWidgetNavigationData& UWidgetNavigation::GetNavigationData(EUINavigation Nav)
{
	// Shares the const overload's switch; the const_cast only drops the const added on this line.
	return const_cast<FWidgetNavigationData&>(static_cast<const UWidgetNavigation*>(this)->GetNavigationData(Nav));
}

const FWidgetNavigationData& UWidgetNavigation::GetNavigationData(EUINavigation Nav) const
{
	switch (Nav)
	{
	case EUINavigation::Up:
		return Up;
	case EUINavigation::Down:
		return Down;
	case EUINavigation::Left:
		return Left;
	case EUINavigation::Right:
		return Right;
	case EUINavigation::Next:
		return Next;
	default:
		return Previous;
	}
}

bool UWidgetNavigation::IsDefault() const
{
	for (const FWidgetNavigationData* Data : {&Up, &Down, &Left, &Right, &Next, &Previous})
	{
		if (Data->Rule != EUINavigationRuleSetting::Escape)
		{
			return false;
		}
	}
	return true;
}

void UWidgetNavigation::ResolveRules(TFunctionRef<UWidget*(FName)> Resolve)
{
	for (FWidgetNavigationData* Data : {&Up, &Down, &Left, &Right, &Next, &Previous})
	{
		if (Data->Rule == EUINavigationRuleSetting::Explicit && !Data->WidgetToFocus.IsNone())
		{
			// Overwrites any earlier Widget, even with null when the name is not found.
			Data->Widget = Resolve(Data->WidgetToFocus);
		}
	}
}
