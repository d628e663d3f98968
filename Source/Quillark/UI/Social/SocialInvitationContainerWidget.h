#pragma once

#include "CoreMinimal.h"
#include "Game/Social/GamePlatform.h"
#include "UI/Social/InviteDecideType.h"
#include "ZRNScreenWidget.h"
#include "SocialInvitationContainerWidget.generated.h"

class USocialInvitationItemWidget;

/*
 * The list of every co-op invitation received, one item each. It follows the session manager's
 * stored invitations: when their number differs from the items', it rebuilds, at most once a
 * second of platform time.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialInvitationContainerWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	static constexpr double MinRebuildSeconds = 1.0;

	const TArray<USocialInvitationItemWidget*>& GetInvitationWidgets() const { return InvitationWidgets; }
	// An invitation's platform by the subsystem it came through.
	static EGamePlatform PlatformOfInvitation(const FString& AppId);
	// The platform clock the rebuilds are spaced by; tests move it.
	static TFunction<double()> Clock;

	virtual void ZRNTick(float DeltaTime) override;

protected:
	virtual void NativeConstruct() override;

	// Rebuilds the items from the stored invitations ("UpdateInviationWidgets", so spelled).
	void UpdateInviationWidgets();

	UFUNCTION(BlueprintCallable, Category = "Social")
	void OnAcceptDecided(EInviteDecideType Type, const FString& SessionIdStr);

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void BuildInvitationList();
	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void SetContainerVisible();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Social")
	TSubclassOf<USocialInvitationItemWidget> ItemClass;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Social")
	TArray<USocialInvitationItemWidget*> InvitationWidgets;

	double LastBuildTime = 0.0;
};
