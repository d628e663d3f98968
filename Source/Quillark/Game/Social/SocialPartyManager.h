#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialPartyManager.generated.h"

class UCorvainSocialManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSocialMultiplayerInviteDialogClosedSignature, int32, ErrorCode, bool, bSuccess);

// The co-op party's manager, created, initialised and ticked by the social manager; the party
// requests and the invite dialog come with a later issue.
UCLASS(Blueprintable)
class QUILLARK_API USocialPartyManager : public UObject
{
	GENERATED_BODY()

public:
	virtual void Initialize(UCorvainSocialManager* InSocialManager) { SocialManager = InSocialManager; }
	virtual void Tick(float DeltaTime) {}
	virtual void InitializePostGameState() {}
	virtual void DoImgui() {}

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }

	// The platform's invite dialog closed.
	UPROPERTY(BlueprintAssignable)
	FSocialMultiplayerInviteDialogClosedSignature OnMultiplayerInviteDialogClosed;

protected:
	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;
};
