// The referee's sound loadout: the rain around the player this machine controls.
#include "Game/Debug/ArenaReferee.h"

#include "Engine/World.h"
#include "Game/Audio/RainAudioComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace ArenaRefereeAudio
{
	// The referee may meet a pawn before its controller took it: its player state then tells.
	bool IsThisMachinesPlayer(const APawn& Pawn)
	{
		if (Pawn.IsLocallyControlled())
		{
			return true;
		}
		const APlayerController* Local = Pawn.GetWorld() != nullptr ? Pawn.GetWorld()->GetFirstPlayerController() : nullptr;
		return Local != nullptr && Local->IsLocalController() && Local->PlayerState != nullptr && Local->PlayerState == Pawn.GetPlayerState();
	}
}

void AArenaReferee::GiveRainAudio(APawn* Pawn)
{
	if (Pawn == nullptr || PlayerRainAudio.Get() == nullptr || !ArenaRefereeAudio::IsThisMachinesPlayer(*Pawn) || Pawn->FindComponentByClass<URainAudioComponent>() != nullptr)
	{
		return;
	}
	// A component of a content class made at run time finds no owner in this engine layer: the
	// native component takes the content class's sounds instead.
	const URainAudioComponent* Defaults = PlayerRainAudio->GetDefaultObject<URainAudioComponent>();
	URainAudioComponent* Rain = NewObject<URainAudioComponent>(Pawn, TEXT("RainAudio"));
	Rain->PlayRainEvent = Defaults->PlayRainEvent;
	Rain->StopRainEvent = Defaults->StopRainEvent;
	Rain->RegisterComponent();
}
