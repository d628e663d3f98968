#include "Game/Enemies/CorvainCustomNavLinkComponent.h"

UCorvainCustomNavLinkComponent::UCorvainCustomNavLinkComponent() = default;

UCorvainCustomNavLinkComponent::UCorvainCustomNavLinkComponent(const FObjectInitializer& ObjectInitializer)
	: UNavLinkCustomComponent(ObjectInitializer)
{
}
