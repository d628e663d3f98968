#pragma once

#include "CoreMinimal.h"

class AVQEAutomationActor;
class UWorld;

// The ports of the automation's two pairs: the test tool's and the stream target "Mivvel"'s.
struct QUILLARK_API FQPAAutomationPorts
{
	int32 CommandPort = 30689;
	int32 StreamingPort = 30690;
	int32 MivvelCommandPort = 30691;
	int32 MivvelStreamingPort = 30692;
};

/**
 * Starts the automation in a world, as the starter outside the game does it: places the
 * automation actor's content class (its command components with it) without beginning its
 * play, gives it its command manager, makes, initialises and connects the connection manager
 * (the test tool's pair "Brantor" and "Mivvel"), hands the manager to the actor and its command
 * manager, then lets the actor begin play. Null, with the reason logged, when the class cannot
 * be loaded or the settings let nothing listen.
 */
class QUILLARK_API QPAAutomationStarter
{
public:
	static const TCHAR* const ActorClassPath;

	static AVQEAutomationActor* Start(UWorld* World, const FQPAAutomationPorts& Ports);
};

// The entry point a host looks up by name in the game's library: 1 when the automation runs.
extern "C" QUILLARK_API int32 QuillarkStartAutomation(UWorld* World, int32 CommandPort, int32 StreamingPort, int32 MivvelCommandPort, int32 MivvelStreamingPort);
