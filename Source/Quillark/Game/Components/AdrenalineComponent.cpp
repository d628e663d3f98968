#include "Game/Components/AdrenalineComponent.h"

#include "GameFramework/Actor.h"
#include "Net/UnrealNetwork.h"

UAdrenalineComponent::UAdrenalineComponent()
{
	SetIsReplicatedByDefault(true);
	bWantsInitializeComponent = true;
	PrimaryComponentTick.bCanEverTick = false;
}

void UAdrenalineComponent::BeginPlay()
{
	Super::BeginPlay();
	OnAdrenalineBeginPlay.Broadcast(this);
}

void UAdrenalineComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UAdrenalineComponent, AdrenalineLevel);
	DOREPLIFETIME(UAdrenalineComponent, AdrenalineProgression);
}

void UAdrenalineComponent::SetAdrenalineLevel(int32 NewLevel)
{
	const AActor* Owner = GetOwner();
	if (!Owner || !Owner->HasAuthority() || NewLevel == AdrenalineLevel || NewLevel > AdrenalineLevelCap)
	{
		return;
	}
	AdrenalineLevel = NewLevel;
	// The server announces through the same path the clients take when the level arrives.
	OnRep_AdrenalineLevel();
}

void UAdrenalineComponent::OnRep_AdrenalineLevel()
{
	const int32 OldLevel = PreviousAdrenalineLevel;
	OnAdrenalineLevelChanged.Broadcast(OldLevel, AdrenalineLevel);
	PreviousAdrenalineLevel = AdrenalineLevel;
}

void UAdrenalineComponent::LoadDataFromSaveGame(const FAdrenalineComponentSaveData& In)
{
	if (In.AdrenalineLevel != AdrenalineLevel)
	{
		AdrenalineLevel = In.AdrenalineLevel;
		OnAdrenalineLevelChanged.Broadcast(PreviousAdrenalineLevel, AdrenalineLevel);
	}
	PreviousAdrenalineLevel = AdrenalineLevel;
	AdrenalineProgression = In.AdrenalineProgression;
	HitsTaken = In.HitsTaken;
}
