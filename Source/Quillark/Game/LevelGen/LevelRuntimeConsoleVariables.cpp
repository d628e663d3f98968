/*
 * Defines the console variables of the level runtime and the one helper that turns a text variable
 * into a number. Each object registers its name, default and help text when it is constructed
 * during static initialisation, so other static initialisers must not count on them being there.
 * Code reaches them through the extern declarations, whose types have to match; the console and
 * configuration files reach them by the quoted name, so changing a name silently detaches existing
 * settings.
 */
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"

namespace LevelRuntimeConsoleVariables
{
	// A float, so readers have to fetch it as one even though the help text describes a choice
	// between hiding and not hiding.
	TAutoConsoleVariable<float> CVarHideFarawayRooms(TEXT("Corvain.Activation.HideFarawayRooms"), 0.0f,
		TEXT("Hide rooms (from rendering) that are not active or adjacent to an active room."), ECVF_Default);
	// ECVF_Cheat marks a variable as a cheat, which keeps it from being changed from the console
	// in shipping builds; ECVF_Default adds no such limit.
	TAutoConsoleVariable<bool> CVarEnableInheritGlobalSublevels(
		TEXT("BiomeBootEnvironment.EnableInheritGlobalSublevels"), true, TEXT("Support inheriting Global Sublevels."), ECVF_Cheat);
	TAutoConsoleVariable<bool> CVarHandleLevelGenBaseActorDestroy(
		TEXT("BiomeManager.HandleLevelGenBaseActorDestroy"), false,
		TEXT("If enabled BiomeManager will take care of destroying LevelGenBaseActor when it has completed shutting down."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarTreesPerFrame(TEXT("TreeGenerator.TreesPerFrame"), 5, TEXT("Number of trees generated per frame"), ECVF_Default);
	TAutoConsoleVariable<float> CVarClientLevelLoadDelay(TEXT("Corvain.Online.ClientLevelLoadDelay"), 0.0f,
		TEXT("Forces the client to delay by this number of seconds before loading a level."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarLevelGenCacheEnabled(
		TEXT("ZRN.LevelGenCacheEnabled"), 1, TEXT("Enable loading of offline generated levels"), ECVF_Default);
	// Kept as text and parsed by GetLevelGenCacheForcedSeed, so seeds written as unsigned numbers
	// above the int32 range are accepted too. Read it through that function to get the same result
	// everywhere.
	TAutoConsoleVariable<FString> CVarLevelGenCacheForcedSeed(TEXT("ZRN.LevelGenCacheForcedSeed"), TEXT("0"),
		TEXT("If non-zero, override random seed with this exact seed when loading a biome layout"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingLoadInAlwaysVisibleRooms(TEXT("ZRN.LevelGenStreaming_Debug_LoadInAlwaysVisibleRooms"), 0,
		TEXT("Level gen streaming always visible rooms always streamed in."), ECVF_Default);
	// In the engine's default centimetre units 14000 is 140 metres.
	TAutoConsoleVariable<int32> CVarStreamingDistance(TEXT("ZRN.LevelGenStreaming_Debug_Distance"), 14000,
		TEXT("Distance of a room from player needed to start streaming it. Only used when StreamingHeuristic is set to Distance"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingDressingHack(
		TEXT("ZRN.LevelGenStreamingDressingHack"), 1, TEXT("In lieu of a systemic change, here's a hack"), ECVF_Default);
	// 2 is the value of Distance in EStreamingHeuristic, the setting under which the help text of
	// CVarStreamingDistance says the distance counts. Renumbering that enum would change what this
	// default means.
	TAutoConsoleVariable<int32> CVarStreamingHeuristic(
		TEXT("ZRN.LevelGenStreaming_Debug_Heuristic"), 2, TEXT("Level gen streaming heuristic."), ECVF_Default);
	// 1 corresponds to MinimumHLODs in EStreamingLODBehavior.
	TAutoConsoleVariable<int32> CVarStreamingLODBehavior(
		TEXT("ZRN.LevelGenStreaming_Debug_LODBehavior"), 1, TEXT("Level gen streaming LOD behavior."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingLoadAllAfterInitial(TEXT("ZRN.LevelGenStreaming_Debug_LoadAllAfterInitial"), 0,
		TEXT("Two-deep streaming will go ahead and mark all rooms for loading after the initial load. Hopefully the order won't break..."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingNeverHideRooms(
		TEXT("ZRN.LevelGenStreaming_Debug_NeverHideRooms"), 0, TEXT("Level gen streaming never hide rooms."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingNeverUnloadRooms(
		TEXT("ZRN.LevelGenStreaming_Debug_NeverUnloadRooms"), 0, TEXT("Level gen streaming never unload rooms."), ECVF_Default);
	// A whole number out of 100, as is the width percentage below, unlike the StreamingPoolHack
	// percentages, where 1.0 stands for 100%.
	TAutoConsoleVariable<int32> CVarStreamingPlayerForwardPercent(TEXT("ZRN.LevelGenStreamingPlayerForwardPercent"), 75,
		TEXT("Maximum percentage of volume to place in front of player's view/movement direction"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingHeight(
		TEXT("ZRN.LevelGenStreamingHeight"), 6750, TEXT("Height of the player's streaming volume"), ECVF_Default);
	// 0 corresponds to Centred in EStreamingPlayerRadiusMethod. The in-combat variable that
	// follows has the same default but is set separately, so changing one leaves the other as it
	// was.
	TAutoConsoleVariable<int32> CVarStreamingPlayerRadiusMethod(
		TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"), 0, TEXT("Level gen streaming player radius method."), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingPlayerRadiusMethodInCombat(TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethodInCombat"), 0,
		TEXT("Level gen streaming player radius method while in combat"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingPlayerWidthPercent(TEXT("ZRN.LevelGenStreamingPlayerWidthPercent"), 40,
		TEXT("Maximum percentage of volume to place to either side of player's view/movement direction"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingTreatRootRoomsAsInitial(TEXT("ZRN.LevelGenStreaming_Debug_TreatRootRoomsAsInitial"), 0,
		TEXT("Rooms without a parent room will be considered an initially loaded room. The default for a long time, it will be turned off VERY soon."),
		ECVF_Default);
	TAutoConsoleVariable<bool> CVarUseLevelStreamingNetworkActor(
		TEXT("Corvain.Online.UseLevelStreamingNetworkActor"), true, TEXT("Enables online syncing for the level gen."), ECVF_Default);
	TAutoConsoleVariable<float> CVarPlayerFluidConeDistance(TEXT("r.PlayerFluidManager.ConeDistance"), 1500.0f, TEXT("cull cone distance"), ECVF_Default);
	TAutoConsoleVariable<float> CVarPlayerFluidFovMultiplier(
		TEXT("r.PlayerFluidManager.FovMultiplier"), 1.0f, TEXT("FOV multiplier for culling obstacle objects"), ECVF_Default);
	TAutoConsoleVariable<FString> CVarFluidPlayerModify(TEXT("ZRN.Fluid.Player.Modify"), TEXT("none"), TEXT("Modify fluid parameters"), ECVF_Default);
	TAutoConsoleVariable<float> CVarBiomeWaitCutoff(TEXT("SuspendAndResume.BiomeWaitCutoff"), 3.0f,
		TEXT("The amount of time waiting for Biome to be ready before completing resume"), ECVF_Cheat);
	TAutoConsoleVariable<FString> CVarFogManagerBiomeOverride(
		TEXT("Corvain.FogManagerBiomeOverride"), FString(), TEXT("Debug override for fog manager biome"), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarFogManagerBlendDuration(
		TEXT("Corvain.FogManagerBlendDuration"), 0.5f, TEXT("Global room fog blend duration"), ECVF_Default);
	TAutoConsoleVariable<float> CVarFogManagerDrawDuration(TEXT("Corvain.FogManagerDrawDuration"), 0.1f, TEXT("Debug draw draw duration"), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarFogManagerInterpSpeed(TEXT("Corvain.FogManagerInterpSpeed"), 5.0f, TEXT("Global room fog interp speed"), ECVF_Default);
	TAutoConsoleVariable<int32> CVarFogManagerLocationEnabledOverride(TEXT("Corvain.FogManagerLocationEnabledOverride"), 0,
		TEXT("Debug override for fog manager location enabled state"), ECVF_Cheat);
	TAutoConsoleVariable<FString> CVarFogManagerLocationModeOverride(
		TEXT("Corvain.FogManagerLocationModeOverride"), FString(), TEXT("Debug override for fog manager location mode"), ECVF_Cheat);
	// At 1.0 the buffer asked for is as large as the streaming pool itself.
	TAutoConsoleVariable<float> CVarStreamingPoolBufferPercentage(TEXT("Corvain.StreamingPoolHack.BufferPercentage"), 1.0f,
		TEXT("How much memory to try to keep available as a buffer. Percentage of the streaming pool size. (values between 0.0f - 1.0f mean 0% - 100%)."),
		ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingPoolEnabled(
		TEXT("Corvain.StreamingPoolHack.Enabled"), 1, TEXT("Whether the system is enabled or not. Actually only works on QV5"), ECVF_Default);
	// Taken as the help text describes it, each step covers this share of the remaining gap: from
	// 1400 towards 2400, 0.3 gives 1700, then 1910. The steps shrink as the target gets closer.
	TAutoConsoleVariable<float> CVarStreamingPoolLerpPercentage(TEXT("Corvain.StreamingPoolHack.LerpPercentage"), 0.3f,
		TEXT("The percentage of how close to the target to go on a step. Setting too high number makes the pool size jump and won't stabilize. Setting "
			 "too low number makes it react too slowly. (values between 0.0f - 1.0f mean 0% - 100%)."),
		ECVF_Default);
	TAutoConsoleVariable<int32> CVarStreamingPoolLowerLimit(
		TEXT("Corvain.StreamingPoolHack.LowerLimit"), 1400, TEXT("The lowest the texture streaming pool size can go to."), ECVF_Default);
	// The default replaces the machine's real memory with a fixed amount; a measured value needs
	// -1 here.
	TAutoConsoleVariable<int32> CVarStreamingPoolTotalPhysicalMemory(TEXT("Corvain.StreamingPoolHack.TotalPhysicalMemory"), 12800,
		TEXT("Assume there is this amount of physical memory in total instead of querying the real amount. This is to support testing with extra "
			 "memory. Set to -1 to query the real amount instead."),
		ECVF_Default);
	TAutoConsoleVariable<float> CVarStreamingPoolUpdateInterval(
		TEXT("Corvain.StreamingPoolHack.UpdateInterval"), 0.2f, TEXT("Interval between texture streaming pool size updates."), ECVF_Default);
	// A negative value is a marker rather than a size, so it must not be used directly as an upper
	// bound against the lower limit.
	TAutoConsoleVariable<int32> CVarStreamingPoolUpperLimit(TEXT("Corvain.StreamingPoolHack.UpperLimit"), -1,
		TEXT("The highest the texture streaming pool size can go to. Using the ini/cvar when this is below 0"), ECVF_Default);

	// Call on the game thread only, as the variable is read with GetValueOnGameThread. A result of
	// 0 can mean a typed 0, unreadable text or a multiple of 4294967296.
	int32 GetLevelGenCacheForcedSeed()
	{
		const FString Text = CVarLevelGenCacheForcedSeed.GetValueOnGameThread().TrimStartAndEnd();
		// One leading sign is skipped here and looked at again at the end. A second sign is not a
		// digit, so "+-5" reads 0.
		int32 Index = Text.StartsWith(TEXT("-")) || Text.StartsWith(TEXT("+")) ? 1 : 0;
		// Catches blank text as well as a sign with nothing after it.
		if (Index >= Text.Len())
		{
			return 0;
		}
		uint64 Value = 0;
		for (; Index < Text.Len(); ++Index)
		{
			// One bad character discards the whole text: "12a" gives 0, not 12.
			if (!FChar::IsDigit(Text[Index]))
			{
				return 0;
			}
			// Only the low 32 bits survive the cut, so the higher ones may overflow away.
			Value = Value * 10 + (Text[Index] - TEXT('0'));
		}
		// Keeps the value modulo 4294967296, so "4294967301" becomes 5.
		const uint32 Low = (uint32)Value;
		// Negating while still unsigned avoids signed overflow, even for "-2147483648". "-5" turns
		// into 4294967291, which reads as -5 after the cast, and "4294967295" without a sign
		// becomes -1.
		return (int32)(Text.StartsWith(TEXT("-")) ? 0u - Low : Low);
	}
	// Like the others it registers at load; its place after the function makes no difference.
	TAutoConsoleVariable<float> CVarLandscapeReadyTimeout(TEXT("ZRN.Landscape.ReadyTimeout"), 30.0f,
		TEXT("Seconds the map landscape waits for its modifiers to be applied before it reports ready anyway"), ECVF_Default);
}
