// The run's step of config.cfg.
#include "settings/settings_step.h"

#include <string>

#include "settings/config.h"
#include "settings/config_findings.h"
#include "settings/messages.h"

namespace quorvane {

Status read_run_settings(Env& env, Settings& settings) {
  if (!config_exists(env.disk)) {
    env.console.write(kConfigMissingNotice);
    if (Status written = write_default_config(env.disk); !written.ok())
      return written.error();
  }
  const Result<std::string> config = read_config_text(env.disk);
  if (!config.ok()) return config.error();
  // What the checker finds in config.cfg that the sysop must hear of every night comes
  // now, before anything later can stop the run; the settings are read as they are.
  for (const ConfigFinding& finding : config_warnings(*config))
    env.console.write(config_warning(finding.text));
  parse_config_text(*config, settings);
  return {};
}

}  // namespace quorvane
