#include "GameFramework/GameSession.h"

#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "Kismet/GameplayStatics.h"

AGameSession::AGameSession() = default;

void AGameSession::InitOptions(const FString& Options)
{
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

bool AGameSession::AtCapacity(bool bSpectator)
{
	AGameModeBase* GameMode = GetWorld() != nullptr ? GetWorld()->GetAuthGameMode() : nullptr;
	if (GameMode == nullptr)
	{
		return false;
	}
	return bSpectator ? GameMode->GetNumSpectators() >= MaxSpectators : (MaxPlayers > 0 && GameMode->GetNumPlayers() >= MaxPlayers);
}
