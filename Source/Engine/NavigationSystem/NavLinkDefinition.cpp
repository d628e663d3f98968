/*
 * Settles which area a link counts as when none was given: one method writes the default into the
 * link, the other only answers with it.
 */
#include "NavLinkDefinition.h"

#include "NavAreas/NavArea_Default.h"

FNavigationLinkBase::FNavigationLinkBase() = default;

void FNavigationLinkBase::InitializeAreaClass()
{
	if (AreaClass.Get() == nullptr)
	{
		AreaClass = UNavArea_Default::StaticClass();
	}
}

UClass* FNavigationLinkBase::GetAreaClass() const
{
	return AreaClass.Get() != nullptr ? AreaClass.Get() : UNavArea_Default::StaticClass();
}

FNavigationLink::FNavigationLink() = default;

FNavigationLink::FNavigationLink(const FVector& InLeft, const FVector& InRight)
	: Left(InLeft)
	, Right(InRight)
{
}
