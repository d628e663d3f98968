#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialCapsuleManager.generated.h"

class UCorvainSocialManager;

// The shared capsules' manager. The online services serve no capsules, so its requests end at
// once (a later issue builds them); the social manager creates, initialises and ticks it.
UCLASS(Blueprintable)
class QUILLARK_API USocialCapsuleManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize(UCorvainSocialManager* InSocialManager) { SocialManager = InSocialManager; }
	virtual void Tick(float DeltaTime) {}
	virtual void InitializePostGameState() {}
	virtual void DoImgui() {}

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }

protected:
	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;
};
