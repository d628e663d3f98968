/*
 * Defines the console switches for enemy behaviour, ticking and debug display, together with the
 * tag that the tick manager compares against. Each variable registers itself under its text name
 * when it is constructed at load, and code elsewhere reads the current value through the C++
 * object. A change made in the console therefore takes effect at the next read, with no
 * notification from here.
 */
#include "Game/Enemies/EnemyConsoleVariables.h"

namespace EnemyConsoleVariables
{
	// The text name is what the console and configuration files use, so renaming it breaks
	// existing settings even though the C++ code still compiles.
	TAutoConsoleVariable<bool> CVarEnableDamageCapDebug(TEXT("Corvain.Enemies.EnableDamageCapDebug"), false,
		TEXT("Show debug information related to the Soft Damage Cap system."));
	TAutoConsoleVariable<bool> CVarLootEnabled(TEXT("Corvain.Enemies.Loot.Enabled"), true, TEXT("Allows enemies to spawn loot."));
	// The enemy's collision test combines this with a tweakable of the same purpose; either one
	// being on keeps mesh collision enabled.
	TAutoConsoleVariable<bool> CVarSkeletalMeshCollisionsAlwaysEnable(TEXT("Corvain.Enemies.SkeletalMeshCollisions.AlwaysEnable"), false,
		TEXT("Bypasses the performance-saving code that disables skeletal mesh collisions on enemies."));
	// Tested after AlwaysEnable, so with both on the collisions stay on. It does reach bosses and
	// simulating meshes, which are otherwise exempt, but not a mesh that serves as the enemy's
	// soft collision primitive.
	TAutoConsoleVariable<bool> CVarSkeletalMeshCollisionsNeverEnable(TEXT("Corvain.Enemies.SkeletalMeshCollisions.NeverEnable"), false, TEXT(""));
	TAutoConsoleVariable<bool> CVarSkeletalMeshCollisionsShowDebug(TEXT("Corvain.Enemies.SkeletalMeshCollisions.ShowDebug"), false,
		TEXT("Shows a green debug sphere on enemies whose skeletal mesh has collisions, red if not."));
	TAutoConsoleVariable<bool> CVarBlockAttackTickets(TEXT("Corvain.Enemies.BlockAttackTickets"), false,
		TEXT("Prevents assignment of attack tickets to enemies."));
	TAutoConsoleVariable<bool> CVarShowAttackTickets(TEXT("Corvain.Enemies.ShowAttackTickets"), false,
		TEXT("Shows which enemies currently have attack tickets assigned to them."));
	// While the manager is in charge the actor tick is off, and AEnemyBase::Tick uses that to
	// avoid running its essential part a second time.
	TAutoConsoleVariable<bool> CVarEnableEnemyTickManager(TEXT("Corvain.Enemies.EnableEnemyTickManager"), true,
		TEXT("Disables Unreal's normal ticking for enemies and uses the custom EnemyTickManager instead."));
	TAutoConsoleVariable<bool> CVarEnemyControllerAsyncTraces(TEXT("Corvain.EnemyControllerAsyncTraces"), true,
		TEXT("By default, enable async Enemy Controller Traces."));
	TAutoConsoleVariable<bool> CVarShieldsNeverEnableCollision(TEXT("Corvain.Enemies.Shields.NeverEnableCollision"), false,
		TEXT("Disables collision on all enemy shields."));
	TAutoConsoleVariable<bool> CVarShowDebugHealth(TEXT("Corvain.Enemies.ShowDebugHealth"), false, TEXT("Shows enemy health on the right-side info."));
	TAutoConsoleVariable<bool> CVarShowDebugNavMeshBounds(TEXT("Corvain.Enemies.ShowDebugNavMeshBounds"), false,
		TEXT("Shows navmesh bounds on the right-side info."));
	TAutoConsoleVariable<bool> CVarTickManagerEnableParallelAnimationUpdate(TEXT("Corvain.Enemies.TickManager.EnableParallelAnimationUpdate"), true,
		TEXT("Enable  parallel animation updates when ticking using the EnemyTickManager"));
	TAutoConsoleVariable<bool> CVarTickManagerEnablePredictiveTickTimes(TEXT("Corvain.Enemies.TickManager.EnablePredictiveTickTimes"), false,
		TEXT("Enable Predictive tick times to better fit ticks into the frame limited time."));
	// Going by its help text, a mean of 0.4 ms with a deviation of 0.1 ms predicts 0.4 at the
	// default of 0 and 0.5 at 1.0. It belongs to the predictive timing above, which is off by
	// default.
	TAutoConsoleVariable<float> CVarTickManagerPredictiveTickTimeSigma(TEXT("Corvain.Enemies.TickManager.PredictiveTickTimeSigma"), 0.0f,
		TEXT("The number of standard deviations to include in the predictive timing, 0 would use the mean time, with 1.0 being a 1 sigma value"));
	TAutoConsoleVariable<bool> CVarTickManagerForceInTickingRangeInMultiplayer(
		TEXT("Corvain.Enemies.TickManager.ForceInTickingRangeInMultiplayer"), false, TEXT(""));
	// The value is stored as entered; no range is enforced here.
	TAutoConsoleVariable<float> CVarTickManagerLocalPriority(TEXT("Corvain.Enemies.TickManager.LocalPriority"), 0.5f,
		TEXT("How strongly the host favours their own viewpoint over the client's when measuring enemy priority."));
	TAutoConsoleVariable<bool> CVarTickManagerOverrideEnemyCharMoverSim(TEXT("Corvain.Enemies.TickManager.OverrideEnemyCharMoverSim"), true, TEXT(""));
	TAutoConsoleVariable<bool> CVarTickManagerShowOverheadTickInfo(TEXT("Corvain.Enemies.TickManager.ShowOverheadTickInfo"), false,
		TEXT("Draws performance information over each enemy's head."));
	TAutoConsoleVariable<bool> CVarTickManagerShowOverlayTickInfo(TEXT("Corvain.Enemies.TickManager.ShowOverlayTickInfo"), false, TEXT(""));
	TAutoConsoleVariable<bool> CVarHideBeamTargeting(TEXT("Corvain.Enemies.HideBeamTargeting"), false,
		TEXT("Hides the targeting line when enemies are charging up their beam attacks."));
	TAutoConsoleVariable<bool> CVarJudgeBossAlwaysSpawnHealthDestructible(TEXT("Corvain.Enemies.JudgeBoss.AlwaysSpawnHealthDestructible"), false,
		TEXT("Makes every platform in JudgeBoss phase 3 spawn with a health destructible."));
	TAutoConsoleVariable<bool> CVarShowAudioThreat(TEXT("Corvain.Enemies.ShowAudioThreat"), false,
		TEXT("Show over each enemy's head their contribution to the audio threat system."));
	TAutoConsoleVariable<bool> CVarShowInitCount(TEXT("Corvain.Enemies.ShowInitCount"), false,
		TEXT("Shows a message each time an enemy is initialised, indicating how many times the Actor was previously initialised."));
	TAutoConsoleVariable<bool> CVarShowTarget(TEXT("Corvain.Enemies.ShowTarget"), false, TEXT("Shows what Actor each enemy is currently targeting."));
	TAutoConsoleVariable<bool> CVarTTBossForceDeathBug(TEXT("Corvain.Enemies.TTBoss.ForceDeathBug"), false,
		TEXT("Prevents the TTBoss running its correct death behavior."));

	// Built with the other switches at load, so that the tick manager's per-frame tests compare names only.
	static const FName GIgnoredByEnemyTickManagerTag(TEXT("IgnoredByEnemyTickManager"));

	// Returns a reference to one name that lives as long as the module, so callers may keep it. It
	// must not be called from another file's static initialiser, since the order of initialisation
	// between files is not fixed and the name might not be built yet.
	const FName& IgnoredByEnemyTickManagerTag()
	{
		return GIgnoredByEnemyTickManagerTag;
	}
}
