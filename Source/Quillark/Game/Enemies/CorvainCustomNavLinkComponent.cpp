/*
 * Publishes the link as navigation data, changing the projection, fall and snap settings on a
 * local copy so that the component's own link settings stay as they are.
 */
#include "Game/Enemies/CorvainCustomNavLinkComponent.h"

#include "NavLinkDefinition.h"

UCorvainCustomNavLinkComponent::UCorvainCustomNavLinkComponent() = default;

UCorvainCustomNavLinkComponent::UCorvainCustomNavLinkComponent(const FObjectInitializer& ObjectInitializer)
	: UNavLinkCustomComponent(ObjectInitializer)
{
}

void UCorvainCustomNavLinkComponent::GetNavigationData(FNavigationRelevantData& Data) const
{
	FNavigationLink Link = GetLinkModifier();
	Link.LeftProjectHeight = 0.f;
	Link.MaxFallDownLength = 0.f;
	Link.SnapRadius = 300.f;
	AppendLinkNavigationData(Data, Link);
}
