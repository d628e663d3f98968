/*
 * Hands one randomly picked parasite to the looter as soon as the trap begins play, then destroys
 * the trap whether or not anything was given.
 */
#include "Game/Social/SocialGhostTrap_Infestation.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Player/PlayerCharacter.h"


void ASocialGhostTrap_Infestation::BeginPlay()
{
	Super::BeginPlay();
	if (InitiatorPlayer != nullptr && UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0) == InitiatorPlayer)
	{
		GiveParasite();
	}
	Destroy();
}

int32 ASocialGhostTrap_Infestation::PickParasiteIndex(float Draw, int32 Count)
{
	// With Count 4, a draw of 0.5 gives 2, while a draw of 1.0 gives 4 and is clamped to the last
	// index, 3.
	return FMath::Clamp(static_cast<int32>(Draw * static_cast<float>(Count)), 0, Count - 1);
}

void ASocialGhostTrap_Infestation::GiveParasite()
{
	if (Parasites.IsEmpty() || GetWorld() == nullptr)
	{
		return;
	}
	const int32 Index = PickParasiteIndex(static_cast<float>(FMath::Rand()) / 32767.f, Parasites.Num());
	UClass* Parasite = Parasites[Index].Get();
	// An unset entry in Parasites ends here, with nothing given and no notification.
	if (Parasite == nullptr || !Parasite->IsChildOf(AArtefactCollectible::StaticClass()))
	{
		return;
	}
	ACollectibleBase* Collectible = GetWorld()->SpawnActor<ACollectibleBase>(Parasite, FTransform::Identity);
	if (Collectible == nullptr)
	{
		return;
	}
	Collectible->OnCollected(InitiatorPlayer, false);
	ShowTrapNotification();
}
