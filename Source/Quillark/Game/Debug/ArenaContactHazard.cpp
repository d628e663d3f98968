/*
 * Gives a contact hazard its overlap box and logs when effects go on or come off, both through
 * Report.
 */
#include "Game/Debug/ArenaContactHazard.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Debug/ArenaReferee.h"
#include "Game/Player/BasePlayerCharacter.h"

AArenaContactHazard::AArenaContactHazard()
{
	Field = CreateDefaultSubobject<UBoxComponent>(TEXT("Field"));
	Field->SetupAttachment(DefaultRootComponent);
	Field->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	Field->SetGenerateOverlapEvents(true);
}

void AArenaContactHazard::BeginPlay()
{
	// FieldExtent can differ per instance, so it is applied here and not in the constructor. The
	// handlers are bound before Super::BeginPlay so that effects added during it are reported.
	Field->SetBoxExtent(FieldExtent);
	OnEffectsAdded.AddUniqueDynamic(this, &AArenaContactHazard::OnAdded);
	OnEffectsRemovedFromPlayer.AddUniqueDynamic(this, &AArenaContactHazard::OnRemoved);
	Super::BeginPlay();
}

void AArenaContactHazard::OnAdded(UObject* AddedTo, const TArray<TSubclassOf<UGameplayEffect>>& EffectsAdded)
{
	Report(Cast<AActor>(AddedTo), TEXT("on"));
}

void AArenaContactHazard::OnRemoved(ABasePlayerCharacter* PlayerCharacter)
{
	Report(PlayerCharacter, TEXT("off"));
}

void AArenaContactHazard::Report(const AActor* Player, const TCHAR* State) const
{
	// Without a referee the object's own name is logged, or "None" for null.
	TActorIterator<AArenaReferee> Referee(GetWorld());
	const FString Name = Referee ? Referee->NameOfPlayer(Player) : GetNameSafe(Player);
	UE_LOG(Arena, Log, TEXT("%s effects %s %s"), *GetName(), State, *Name);
}
