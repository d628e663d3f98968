#include "ServerRelay.h"

#include "Engine/NetDriver.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogRelayCollect, Log, All);

bool AServerRelay::AcceptsCollectFromClient(ACollectibleBase* Collectible, APlayerCharacter* Collector, const TCHAR* Call)
{
	if (UNetDriver::FindRemoteCallSender(this, Call) == nullptr)
	{
		return true;
	}
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	const TCHAR* Refusal = Owner != nullptr ? Collectible->FindClientCollectRefusal(Collector, Owner->GetPawn()) : TEXT("the relay has no owning player");
	if (Refusal == nullptr)
	{
		return true;
	}
	int32 HeldBack = 0;
	if (RefusedCollectWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
	{
		UE_LOG(LogRelayCollect, Warning, TEXT("%s of %s dropped on %s: %s (%d more held back since the last warning)"), Call, *Collectible->GetName(), *GetName(), Refusal, HeldBack);
	}
	return false;
}

void AServerRelay::ServerCollectibleProcessCollect_Implementation(ACollectibleBase* Collectible, APlayerCharacter* Collector, bool bManually)
{
	if (IsValid(Collectible) && AcceptsCollectFromClient(Collectible, Collector, TEXT("ServerCollectibleProcessCollect")))
	{
		Collectible->ProcessCollect(Collector, bManually);
	}
}

void AServerRelay::ServerSetItemIsCollected_Implementation(ACollectibleBase* Collectible, bool bIsCollected)
{
	if (!IsValid(Collectible))
	{
		return;
	}
	if (UNetDriver::FindRemoteCallSender(this, TEXT("ServerSetItemIsCollected")) == nullptr)
	{
		Collectible->SetIsCollected(bIsCollected);
		return;
	}
	const APlayerController* Owner = Cast<APlayerController>(GetOwner());
	APlayerCharacter* Collector = Owner != nullptr ? Cast<APlayerCharacter>(Owner->GetPawn()) : nullptr;
	if (!bIsCollected)
	{
		int32 HeldBack = 0;
		if (RefusedCollectWarning.ShouldLog(UGameplayStatics::GetRealTimeSeconds(this), HeldBack))
		{
			UE_LOG(LogRelayCollect, Warning, TEXT("ServerSetItemIsCollected of %s dropped on %s: a client cannot uncollect a pickup (%d more held back since the last warning)"),
				*Collectible->GetName(), *GetName(), HeldBack);
		}
		return;
	}
	if (AcceptsCollectFromClient(Collectible, Collector, TEXT("ServerSetItemIsCollected")))
	{
		Collectible->ProcessCollect(Collector, false);
	}
}
