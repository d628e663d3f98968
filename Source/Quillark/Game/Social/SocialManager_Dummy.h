#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "SocialManager_Dummy.generated.h"

/*
 * The offline development back-end: the hub as it stands, signed in at once under a random
 * one-digit account id ("0" to "5") without waiting for a platform login or network report.
 */
UCLASS(Config = Game)
class QUILLARK_API USocialManager_Dummy : public UCorvainSocialManager
{
	GENERATED_BODY()

public:
	virtual void Initialize() override;

	// The account digit of one draw of FMath::Rand (0 to 32767): six even bands, the top value
	// folded into the last.
	static int32 AccountDigitForRand(int32 RandValue);
};
