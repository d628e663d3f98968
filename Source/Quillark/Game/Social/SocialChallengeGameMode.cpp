#include "Game/Social/SocialChallengeGameMode.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Social/SocialChallengeManager.h"

void USocialChallengeGameMode::BeginPlayMode()
{
	Super::BeginPlayMode();
}

void USocialChallengeGameMode::EndPlayMode()
{
	Super::EndPlayMode();
}

void USocialChallengeGameMode::TickPlayMode(float DeltaSeconds)
{
	Super::TickPlayMode(DeltaSeconds);
}

float USocialChallengeGameMode::CalculateTimestamp()
{
	return Super::CalculateTimestamp();
}

float USocialChallengeGameMode::CalculateTimeRemaining()
{
	return Super::CalculateTimeRemaining();
}

void USocialChallengeGameMode::GetModifiers(TSet<FName>& OutPlayerModifierNames, TSet<FName>& OutEnemyModifierNames)
{
	Super::GetModifiers(OutPlayerModifierNames, OutEnemyModifierNames);
}

void USocialChallengeGameMode::BiomeStarted()
{
	Super::BiomeStarted();
}

void USocialChallengeGameMode::BiomeStopped()
{
	Super::BiomeStopped();
}

int64 USocialChallengeGameMode::GetActiveScoreId() const
{
	return Super::GetActiveScoreId();
}

void USocialChallengeGameMode::DoScoresUpdated()
{
	Super::DoScoresUpdated();
}

bool USocialChallengeGameMode::IsSuitableBiome(EBiome Biome) const
{
	return Super::IsSuitableBiome(Biome);
}

bool USocialChallengeGameMode::EnforceSingleSubmission() const
{
	return Super::EnforceSingleSubmission();
}

bool USocialChallengeGameMode::UseAdrenalineMultiplier() const
{
	return Super::UseAdrenalineMultiplier();
}
