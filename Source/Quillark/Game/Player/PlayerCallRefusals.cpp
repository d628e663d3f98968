/*
 * Logs a refusal through the limiter indexed by Kind, which must be below Count, using real time
 * that pausing and time dilation leave alone.
 */
#include "Game/Player/PlayerCallRefusals.h"

#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"

void FPlayerCallRefusals::Log(const AActor& Character, EPlayerCallRefusal Kind, const TCHAR* Call, const TCHAR* Why)
{
	UE_LOG_RATE_LIMITED(Warnings[static_cast<int32>(Kind)], UGameplayStatics::GetRealTimeSeconds(&Character), LogTemp, TEXT("%s: refused %s from its client: %s"), *Character.GetName(), Call, Why);
}
