// The referee's first-person loadout: the mode component at the player's head, the mesh tagged to
// be hidden from its owner there, and a line at the end of each blend.
#include "Game/Debug/ArenaReferee.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"

DEFINE_LOG_CATEGORY_STATIC(FirstPerson, Log, All);

namespace ArenaRefereeFirstPerson
{
	const FName OwnerNoSeeTag(TEXT("FirstPersonOwnerNoSee"));
	// Where the eyes of the arena's player are, above its capsule's centre.
	constexpr float HeadHeight = 60.f;
}

void AArenaReferee::GiveFirstPersonMode(APawn* Pawn)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	if (Player == nullptr || PlayerFirstPersonMode.Get() == nullptr || Player->FindComponentByClass<UPlayerFirstPersonModeComponent>() != nullptr)
	{
		return;
	}
	if (USkeletalMeshComponent* Mesh = Player->GetMesh())
	{
		Mesh->ComponentTags.AddUnique(ArenaRefereeFirstPerson::OwnerNoSeeTag);
	}
	UPlayerFirstPersonModeComponent* Mode = NewObject<UPlayerFirstPersonModeComponent>(Player, PlayerFirstPersonMode.Get(), TEXT("FirstPersonMode"));
	Mode->SetupAttachment(Player->GetRootComponent());
	Mode->SetRelativeLocation(FVector(0.f, 0.f, ArenaRefereeFirstPerson::HeadHeight));
	Mode->RegisterComponent();
	Mode->OnActivateCompleted.AddUniqueDynamic(this, &AArenaReferee::OnFirstPersonActivateCompleted);
	Mode->OnDeactivateCompleted.AddUniqueDynamic(this, &AArenaReferee::OnFirstPersonDeactivateCompleted);
}

void AArenaReferee::OnFirstPersonActivateCompleted(UPlayerFirstPersonModeComponent* FirstPersonModeComp)
{
	UE_LOG(FirstPerson, Log, TEXT("%s fully active at frame %d"), *NameOfPlayer(FirstPersonModeComp->GetOwner()), Frame);
}

void AArenaReferee::OnFirstPersonDeactivateCompleted(UPlayerFirstPersonModeComponent* FirstPersonModeComp)
{
	UE_LOG(FirstPerson, Log, TEXT("%s back in third person at frame %d"), *NameOfPlayer(FirstPersonModeComp->GetOwner()), Frame);
}
