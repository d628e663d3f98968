#include "Game/Components/PocketItemComponent.h"

#include "Game/Components/PocketsComponent.h"
#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

UPocketItemComponent::UPocketItemComponent()
{
	SetIsReplicatedByDefault(true);
}

void UPocketItemComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UPocketItemComponent, PocketIndex);
}

void UPocketItemComponent::OnRep_PocketIndex()
{
	const AActor* Item = GetOwner();
	const AActor* Player = Item != nullptr ? Item->GetOwner() : nullptr;
	UPocketsComponent* Pockets = Player != nullptr ? Player->FindComponentByClass<UPocketsComponent>() : nullptr;
	if (Pockets != nullptr && IsValid(this))
	{
		Pockets->OnPocketItemReplicated.Broadcast(Pockets, PocketIndex);
	}
}
