#include "Game/AI/CorvainNavLinkProxy.h"

#include "Game/Enemies/CorvainCustomNavLinkComponent.h"

ACorvainNavLinkProxy::ACorvainNavLinkProxy()
	: ACorvainNavLinkProxy(FObjectInitializer::Get())
{
}

ACorvainNavLinkProxy::ACorvainNavLinkProxy(const FObjectInitializer& ObjectInitializer)
	: ANavLinkProxy(ObjectInitializer.SetDefaultSubobjectClass<UCorvainCustomNavLinkComponent>(ANavLinkProxy::SmartLinkComponentName))
{
}

void ACorvainNavLinkProxy::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UCorvainCustomNavLinkComponent* Link = Cast<UCorvainCustomNavLinkComponent>(GetSmartLinkComp()))
	{
		Link->RegisterOwner(this);
	}
}
