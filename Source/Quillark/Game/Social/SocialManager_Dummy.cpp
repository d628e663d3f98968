/*
 * Starts a social manager that needs no platform: it draws an account digit and is ready to
 * connect at once.
 */
#include "Game/Social/SocialManager_Dummy.h"

#include "Math/UnrealMathUtility.h"

namespace
{
	// 6 / 32767 in single precision: the top draw gives 6, folded back to 5.
	constexpr float DigitPerRand = 0.00018311106f;
	constexpr int32 HighestAccountDigit = 5;
}

void USocialManager_Dummy::Initialize()
{
	Super::Initialize();
	SetAccountId(FString::FromInt(AccountDigitForRand(FMath::Rand())));
	bReadyToConnect = true;
}

int32 USocialManager_Dummy::AccountDigitForRand(int32 RandValue)
{
	// The cast truncates: a draw of 5461 gives 0, 5462 gives 1.
	const int32 Digit = static_cast<int32>(static_cast<float>(RandValue) * DigitPerRand);
	return FMath::Clamp(Digit, 0, HighestAccountDigit);
}
