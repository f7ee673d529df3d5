#include "practice-client/simulated_desktop.h"

#include "platform/forms/forms.h"

namespace practice {

void SimulatedDesktop::Start(const Scenario& scenario) const {
  win::sim::RunOnThread(client, [&] { practice::Start(scenario); });
}

void SimulatedDesktop::Stop() const {
  win::sim::RunOnThread(client, [] { practice::Stop(); });
}

SimulatedDesktop BeginSimulatedDesktop() {
  win::sim::Reset();
  forms::BeginApplication();
  SimulatedDesktop desktop;
  desktop.client = win::sim::CreateThread("practice client");
  desktop.user = win::sim::CreateThread("user");
  return desktop;
}

}  // namespace practice
