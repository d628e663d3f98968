#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SocialPedestalManager.generated.h"

class UCorvainSocialManager;

// The community pedestals' manager, created, initialised and ticked by the social manager; its
// refreshes, gives and takes come with a later issue.
UCLASS(Blueprintable)
class QUILLARK_API USocialPedestalManager : public UObject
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
