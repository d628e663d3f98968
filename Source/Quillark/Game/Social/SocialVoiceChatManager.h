#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialVoiceChatManager.generated.h"

class UCorvainSocialManager;

// The voice-chat manager, created and initialised by the social manager; no voice back-end is
// connected, and its tick is empty.
UCLASS(Blueprintable)
class QUILLARK_API USocialVoiceChatManager : public UObject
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
