/*
 * Applies the server's limits on who may join, and removes players already in. The limits are
 * config values that InitOptions can override from the URL options, so it has to run before
 * ApproveLogin for those options to count. ApproveLogin turns AtCapacity's answer into a message,
 * and the current counts come from the world's game mode.
 */
#include "GameFramework/GameSession.h"

#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Net/NetLog.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"

AGameSession::AGameSession() = default;

void AGameSession::InitOptions(const FString& Options)
{
	// The current value is passed as the default, so a missing option keeps the configured limit.
	MaxPlayers = UGameplayStatics::GetIntOption(Options, TEXT("MaxPlayers"), MaxPlayers);
	MaxSpectators = UGameplayStatics::GetIntOption(Options, TEXT("MaxSpectators"), MaxSpectators);
}

FString AGameSession::ApproveLogin(const FString& Options)
{
	const bool bSpectator = UGameplayStatics::ParseOption(Options, TEXT("SpectatorOnly")) == TEXT("1");
	if (AtCapacity(bSpectator))
	{
		return GetFullMessage();
	}
	return FString();
}

void AGameSession::RegisterPlayer(APlayerController* NewPlayer, const FUniqueNetIdRepl& UniqueId, bool bWasFromInvite)
{
	if (NewPlayer != nullptr && NewPlayer->PlayerState != nullptr)
	{
		NewPlayer->PlayerState->SetUniqueId(UniqueId);
	}
}

bool AGameSession::AtCapacity(bool bSpectator)
{
	AGameModeBase* GameMode = GetWorld() != nullptr ? GetWorld()->GetAuthGameMode() : nullptr;
	if (GameMode == nullptr)
	{
		// Without a game mode there is nobody to count, so the login is not refused.
		return false;
	}
	// A MaxPlayers of 0 or less means no limit, but a MaxSpectators of 0 admits no spectators.
	// With MaxPlayers 16, the 16th player gets in and the 17th is refused.
	return bSpectator ? GameMode->GetNumSpectators() >= MaxSpectators : (MaxPlayers > 0 && GameMode->GetNumPlayers() >= MaxPlayers);
}

bool AGameSession::KickPlayer(APlayerController* KickedPlayer, const FText& KickReason)
{
	UNetConnection* Connection = KickedPlayer != nullptr ? KickedPlayer->NetConnection : nullptr;
	// A null player leaves Connection null, so the test stops before KickedPlayer is dereferenced.
	if (Connection == nullptr || Connection->IsClosed() || KickedPlayer->IsLocalController())
	{
		return false;
	}
	UE_LOG(LogNet, Log, TEXT("Kicking %s: %s"), *Connection->LowLevelGetRemoteAddress(), *KickReason.ToString());
	Connection->Close(TEXT("kicked"));
	return true;
}
