#include "Quillark.h"

#include "CorvainGameplayTags.h"
#include "Game/Debug/DebugBossHealthBar.h"
#include "Game/Debug/DebugCollectibleLabel.h"
#include "Game/Debug/DebugGameHUDWidget.h"
#include "Game/Debug/DebugLabelContainer.h"
#include "Game/Debug/DebugMessageNotification.h"
#include "Game/Debug/DebugOverlayHUD.h"
#include "Game/Debug/DebugPhotoModeMenu.h"
#include "Game/Debug/DebugSocialInvitationContainer.h"
#include "Game/Debug/DebugSocialInviteWidget.h"
#include "Game/Debug/DebugTeleportMenu.h"
#include "Game/Debug/DebugTutorialWidget.h"
#include "Game/LevelGen/Radud/RadudRecipeLevelGenActor.h"
#include "Modules/ModuleManager.h"
#include "UI/CorvainScreenManager.h"

DEFINE_LOG_CATEGORY(LogQuillark);
DEFINE_LOG_CATEGORY(LogQuillarkStartup);

// Almost everything the module registers is done by load-time initialisers, and the game
// instance starts the game. The module's start builds the gameplay tag table, so a tag name the
// code needs but the table lacks shows in the start log instead of at its first use in play.
class FQuillarkGameModule : public FDefaultGameModuleImpl
{
public:
	virtual void StartupModule() override
	{
		// The level recipe stands in for content's script until content scripts exist.
		ARadudRecipeLevelGenActor::InstallRecipe();
		// So do the HUD content's widgets' logic and the teleport map screen's.
		UDebugGameHUDWidget::InstallContentLogic();
		UDebugMessageNotification::InstallContentLogic();
		UDebugOverlayHUD::InstallContentLogic();
		UDebugTutorialWidget::InstallContentLogic();
		UDebugBossHealthBar::InstallContentLogic();
		UDebugTeleportMenu::InstallContentLogic();
		// And the co-op invitation screens'.
		UDebugSocialInviteWidget::InstallContentLogic();
		UDebugSocialInvitationContainer::InstallContentLogic();
		// And the world labels'.
		UDebugLabelContainer::InstallContentLogic();
		UDebugCollectibleLabel::InstallContentLogic();
		// And the photo mode screen's.
		UDebugPhotoModeMenu::InstallContentLogic();
		// Every world's screen stack is the game's (the viewport client names the same class).
		UZRNScreenManager::SetManagerClass(UCorvainScreenManager::StaticClass());
		const int32 Missing = CorvainGameplayTags::CountMissingFromTagTable();
		if (Missing == 0)
		{
			UE_LOG(LogQuillarkStartup, Log, TEXT("Every one of the %d game tag names is in the gameplay tag table"), CorvainGameplayTags::GetAll().Num());
		}
	}
};

IMPLEMENT_PRIMARY_GAME_MODULE(FQuillarkGameModule, Quillark, "Quillark");
