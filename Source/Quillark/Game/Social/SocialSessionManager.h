#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialSessionManager.generated.h"

class UCorvainSocialManager;

// The co-op game session's manager, created, initialised and ticked by the social manager; the
// session requests and invitations come with a later issue.
UCLASS(Blueprintable)
class QUILLARK_API USocialSessionManager : public UObject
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
