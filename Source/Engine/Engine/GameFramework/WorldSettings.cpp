#include "GameFramework/WorldSettings.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/PlayerState.h"
#include "Net/UnrealNetwork.h"

AWorldSettings::AWorldSettings()
{
	bReplicates = true;
	bAlwaysRelevant = true;
}

const UDamageType& AWorldSettings::GetKillZDamageType() const
{
	const UClass* DamageClass = KillZDamageType.Get();
	return DamageClass != nullptr ? *DamageClass->GetDefaultObject<UDamageType>() : *GetDefault<UDamageType>();
}

float AWorldSettings::SetTimeDilation(float NewTimeDilation)
{
	TimeDilation = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
	return TimeDilation;
}

float AWorldSettings::FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds)
{
	// The delta is dilated already, so the limits are too.
	const float Dilation = GetEffectiveTimeDilation();
	return FMath::Clamp(DeltaSeconds, MinUndilatedFrameTime * Dilation, MaxUndilatedFrameTime * Dilation);
}

void AWorldSettings::NotifyBeginPlay()
{
	UWorld* World = GetWorld();
	if (World == nullptr || World->bBegunPlay || World->PersistentLevel == nullptr)
	{
		return;
	}
	// Actors spawned by a BeginPlay join the end of the list and begin play in turn; a pass
	// that a destruction shifted is caught up by the next one.
	// Streamed levels shown before play began (a client's, which begins late) follow the
	// persistent one.
	TSet<AActor*> Visited;
	const TArray<ULevel*> Levels = World->GetLevels();
	for (ULevel* Level : Levels)
	{
		if (Level == nullptr)
		{
			continue;
		}
		const TArray<AActor*>& Actors = Level->Actors;
		bool bFoundNew = true;
		while (bFoundNew)
		{
			bFoundNew = false;
			for (int32 Index = 0; Index < Actors.Num(); ++Index)
			{
				AActor* Actor = Actors[Index];
				if (Actor == nullptr || Visited.Contains(Actor))
				{
					continue;
				}
				Visited.Add(Actor);
				bFoundNew = true;
				if (Actor->IsActorInitialized())
				{
					Actor->DispatchBeginPlay();
				}
			}
		}
	}
	World->bBegunPlay = true;
}

void AWorldSettings::NotifyMatchStarted()
{
}

void AWorldSettings::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AWorldSettings, TimeDilation);
	DOREPLIFETIME(AWorldSettings, PauserPlayerState);
	DOREPLIFETIME(AWorldSettings, WorldGravityZ);
	DOREPLIFETIME(AWorldSettings, bWorldGravitySet);
}
