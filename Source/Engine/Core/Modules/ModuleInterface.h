#pragma once

// The interface every loadable module implements. The module manager creates the module object
// through the module's entry point, calls StartupModule once, and ShutdownModule before the
// module's library is unloaded.
class CORE_API IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	virtual void StartupModule() {}
	virtual void PreUnloadCallback() {}
	virtual void PostLoadCallback() {}
	virtual void ShutdownModule() {}

	virtual bool SupportsDynamicReloading() { return true; }
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};
